// Reminders of the demo company. Each demo account has unread reminders that are already due
// (提醒日期 today, 提醒时间 before the moment the database is made), some it has read and some
// due only tomorrow; several are addressed to two accounts. One is due only in three days.
#include "demo/demo_sql.h"

namespace atrium::demo {

extern const char kDemoRemindersSql[] = R"sql(
insert into list_tx ([提醒编号],[提醒标题],[提醒内容],[发起人],[提醒日期],[提醒时间],[提醒方式],[周],[日],[月])
values
    ('TX0001', '华信机电订单交期确认', '上海华信机电的数控车床订单要求月底交货，请确认生产排期。',
        'manager', '{{date}}', '{{time-60}}', '0', '', '', ''),
    ('TX0002', '月底库存盘点安排', '月底对原材料仓、成品仓全面盘点，请提前准备盘点表。',
        'manager', '{{date}}', '{{time-45}}', '0', '', '', ''),
    ('TX0003', '新供应商资质审核', '昆山精密刀具有限公司提交了供应商资质材料，请审核。',
        'lina', '{{date}}', '{{time-30}}', '0', '', '', ''),
    ('TX0004', '销售周例会', '每周一上午九点在二楼会议室召开销售周例会。',
        'manager', '{{date-7}}', '{{time-10080}}', '1', '1', '', ''),
    ('TX0005', '45号圆钢到货', '宝山钢铁的45号圆钢20吨已到货，请安排检验入库。',
        'lina', '{{date-1}}', '{{time-1440}}', '0', '', '', ''),
    ('TX0006', '季度对账', '请在季度末前完成与主要客户的往来对账。',
        'manager', '{{date+3}}', '{{time+4320}}', '0', '', '', ''),
    ('TX0007', '客户回访', '请回访杭州远航液压件有限公司，了解设备使用情况。',
        'manager', '{{date}}', '{{time-20}}', '0', '', '', ''),
    ('TX0008', '安全库存预警', '液压油缸库存低于安全库存，请及时补货。',
        'manager', '{{date}}', '{{time-10}}', '0', '', '', ''),
    ('TX0009', '设备保养计划', '明天上午对二号车间的加工中心进行季度保养，请提前安排生产。',
        'lina', '{{date+1}}', '{{time+1440}}', '0', '', '', ''),
    ('TX0010', '新产品报价会', '明天下午讨论液压油缸新产品的报价方案，请准备成本资料。',
        'manager', '{{date+1}}', '{{time+1200}}', '0', '', '', '');

insert into list_tx_js ([提醒编号],[提醒用户],[接收状态],[接收时间]) values
    ('TX0001', 'zhangwei', 'N', null),
    ('TX0002', 'lina',     'N', null),
    ('TX0002', 'zhangwei', 'N', null),
    ('TX0003', 'manager',  'N', null),
    ('TX0004', 'zhangwei', 'Y', '{{time-10000}}'),
    ('TX0004', 'zhaolei',  'Y', '{{time-10000}}'),
    ('TX0005', 'manager',  'Y', '{{time-1400}}'),
    ('TX0005', 'zhangwei', 'Y', '{{time-1380}}'),
    ('TX0006', 'manager',  'N', null),
    ('TX0007', 'zhaolei',  'N', null),
    ('TX0008', 'lina',     'N', null),
    ('TX0003', 'lina',     'Y', '{{time-20}}'),
    ('TX0009', 'manager',  'N', null),
    ('TX0009', 'lina',     'N', null),
    ('TX0010', 'zhangwei', 'N', null),
    ('TX0010', 'zhaolei',  'N', null);
)sql";

}  // namespace atrium::demo
