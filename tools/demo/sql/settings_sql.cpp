// Settings and accounts of the demo company. Passwords are set by the installation step that
// writes the login component's hashes; 密码散列 stays empty here.
#include "demo/demo_sql.h"

namespace atrium::demo {

extern const char kDemoSettingsSql[] = R"sql(
insert into system_info ([项目],[项目值]) values
    ('企业名称', '华东精密机械有限公司'),
    ('软件名称', 'Atrium 企业管理平台'),
    ('版本号', '1.0'),
    ('提醒刷新周期', '5');

insert into system_setup ([项目],[设置]) values
    ('重量小数位', '2');

-- manager is also the shell's built-in administrator; zhaolei is locked.
insert into system_password ([登陆名],[姓名],[角色策略],[帐号状态],[上次获取时间],[密码散列])
values
    ('manager',  '系统管理员', '管理员',     '正常', '', ''),
    ('zhangwei', '张伟',       '销售员',     '正常', '', ''),
    ('lina',     '李娜',       '仓库管理员', '正常', '', ''),
    ('zhaolei',  '赵磊',       '销售员',     '锁定', '', '');

-- Sales staff do not see cost prices, the warehouse does not see amounts.
insert into system_col_limit ([用户名],[屏蔽字段名称]) values
    ('zhangwei', '成本单价'),
    ('zhaolei',  '成本单价'),
    ('lina',     '金额');
)sql";

}  // namespace atrium::demo
