// The rows a new company database needs before the shell's first start: the settings the header
// and the reminder timer read, and the business object "联系人" and the document form "事务"
// that the reminder start-up expects, on the empty tables of the schema. The built-in
// administrator's account and the company name are added by the installation step that knows
// them; nothing else (no modules, no grants, no documents).
#include "demo/demo_sql.h"

namespace atrium::demo {

extern const char kCompanySystemSql[] = R"sql(
insert into system_info ([项目],[项目值]) values
    ('软件名称', 'Atrium 企业管理平台'),
    ('版本号', '1.0'),
    ('提醒刷新周期', '5');

insert into system_dx ([对象编号],[对象名称],[数据表],[分类字段名],[分类设置名],[索引字段名],[流水],[流水位数],[状态],[序号])
values ('DXTXC', '联系人', 'data_lianxiren', '分类码', '联系人', '联系人编号', '1', 4, 'Y', 1);

insert into setup_biaodan ([表单名称],[表单标题],[表单编号],[流水位数],[码头],[流水],[库],[表],[日期字段],[索引],[显示状态],[序号])
values ('事务', '事务', 'SW1001', 4, '', '1', 'list_js', '', '添加日期', '事务编号', 'Y', 1);
)sql";

}  // namespace atrium::demo
