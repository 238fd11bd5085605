// Reports of the demo company by report type, the closing reports (管理员 only) and the
// report grants of each role.
#include "demo/demo_sql.h"

namespace atrium::demo {

extern const char kDemoReportsSql[] = R"sql(
insert into system_bb ([报表编号],[报表标题],[报表类型],[模块身份证]) values
    ('BB001', '销售日报',       '销售报表', 9601),
    ('BB002', '销售月度汇总',   '销售报表', 9602),
    ('BB003', '客户销售排行',   '销售报表', 9603),
    ('BB004', '采购明细表',     '采购报表', 9604),
    ('BB005', '供应商供货统计', '采购报表', 9605),
    ('BB006', '库存余额表',     '库存报表', 9606),
    ('BB007', '出入库流水账',   '库存报表', 9607),
    ('BB008', '资产负债表',     '财务报表', 9608),
    ('BB009', '利润表',         '财务报表', 9609);

insert into system_limit_bb ([报表编号],[角色策略])
    select [报表编号], '管理员' from system_bb order by [ID];
insert into system_limit_bb ([报表编号],[角色策略]) values
    ('BB001', '销售员'),
    ('BB002', '销售员'),
    ('BB003', '销售员'),
    ('BB006', '销售员'),
    ('BB004', '仓库管理员'),
    ('BB006', '仓库管理员'),
    ('BB007', '仓库管理员');

insert into system_jcbb ([模块身份证],[报表标题],[顺序]) values
    (9701, '库存月结',   1),
    (9702, '应收款结存', 2),
    (9703, '应付款结存', 3),
    (9704, '成本结转',   4);
)sql";

}  // namespace atrium::demo
