// Which plug-in serves each launchable entry of the demo: every module, object, form, report
// and closing report opens the record browser plug-in through its entry 打开. Its third
// argument names what to show where the entry has a table of its own (objects: their table;
// forms: the form name, which the management tree also hands over; reports get their ID from
// the shell).
#include "demo/demo_sql.h"

namespace atrium::demo {

extern const char kDemoPluginsSql[] = R"sql(
insert into system_kavelno ([模块名称],[模块身份证],[库文件名],[函数名称],[第三参数],[第四参数])
    select [模块名称], [模块身份证], 'plugins/recordbrowser.so', '打开', '', ''
    from system_soft order by [ID];

update system_kavelno set [第三参数] = case [模块名称]
        when '采购订单'   then 'doc_cgdd'
        when '采购入库'   then 'doc_rkd'
        when '供应商管理' then 'data_gongyingshang'
        when '销售订单'   then 'doc_xsdd'
        when '客户管理'   then 'data_kehu'
        when '入库管理'   then 'doc_rkd'
        when '出库管理'   then 'doc_ckd'
        when '物料档案'   then 'data_wuliao'
        when '仓库设置'   then 'data_cangku'
        when '生产工单'   then 'doc_scgd'
        when '生产领料'   then 'doc_ckd'
        when '完工入库'   then 'doc_rkd'
        else '' end;

insert into system_kavelno ([模块名称],[模块身份证],[库文件名],[函数名称],[第三参数],[第四参数])
    select [对象名称], [模块身份证], 'plugins/recordbrowser.so', '打开', [数据表], ''
    from system_dx order by [ID];

insert into system_kavelno ([模块名称],[模块身份证],[库文件名],[函数名称],[第三参数],[第四参数])
    select [表单名称], [模块身份证], 'plugins/recordbrowser.so', '打开', [表单名称], ''
    from setup_biaodan order by [ID];

insert into system_kavelno ([模块名称],[模块身份证],[库文件名],[函数名称],[第三参数],[第四参数])
    select [报表标题], [模块身份证], 'plugins/recordbrowser.so', '打开', '', ''
    from system_bb order by [ID];

insert into system_kavelno ([模块名称],[模块身份证],[库文件名],[函数名称],[第三参数],[第四参数])
    select [报表标题], [模块身份证], 'plugins/recordbrowser.so', '打开', '', ''
    from system_jcbb order by [ID];

-- Entries of the cooperation tree that have a table to show.
insert into system_kavelno ([模块名称],[模块身份证],[库文件名],[函数名称],[第三参数],[第四参数]) values
    ('发起事务', 10000001, 'plugins/recordbrowser.so', '打开', 'list_js', ''),
    ('事务中心', 10000002, 'plugins/recordbrowser.so', '打开', 'list_js', ''),
    ('提醒管理', 10000005, 'plugins/recordbrowser.so', '打开', 'list_tx', '');
)sql";

}  // namespace atrium::demo
