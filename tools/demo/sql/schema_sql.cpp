// Every table of the company database the shell reads or writes, and the data tables that the
// demo's objects and forms name. Each table has the numeric key ID that counts use; dates are
// datetime (read back as "2024年3月5日"), flags are the texts "Y"/"N", and the numbers the shell
// computes with are integer or numeric. Date and time columns compare as dates (the collation
// DATEORDER of the database extension), as on a server, whatever leading zeros a statement writes.
#include "demo/company_indexes.h"
#include "demo/demo_sql.h"

namespace atrium::demo {

extern const char kDemoSchemaSql[] = R"sql(
-- Settings and accounts --------------------------------------------------------------------
create table system_info (
    ID integer primary key autoincrement,
    [项目] text, [项目值] text);

create table system_setup (
    ID integer primary key autoincrement,
    [项目] text, [设置] text);

-- One row per account. 帐号状态 "正常" = usable; 上次获取时间 = ciphered heartbeat;
-- 密码散列 = the login component's salted password hash (libsodium crypto_pwhash_str).
create table system_password (
    ID integer primary key autoincrement,
    [登陆名] text, [姓名] text, [角色策略] text, [帐号状态] text default '正常',
    [上次获取时间] text default '', [密码散列] text default '');

create table system_user_zt (
    ID integer primary key autoincrement,
    [帐号] text, [是否在线] text, [备注] text);

create table system_col_limit (
    ID integer primary key autoincrement,
    [用户名] text, [屏蔽字段名称] text);

create table system_log (
    ID integer primary key autoincrement,
    [登陆名] text, [登陆日期] datetime collate DATEORDER, [登陆时间] text, [登陆IP] text, [运行模块名称] text);

-- Modules and plug-ins ----------------------------------------------------------------------
-- 标: 2 业务操作, 3 业务辅助, 4 增值扩展.
create table system_soft (
    ID integer primary key autoincrement,
    [模块编号] text, [模块名称] text, [主模块名称] text, [主模块编号] integer,
    [顺序] integer, [标] integer, [模块身份证] integer, [状态] text);

create table system_soft_limit (
    ID integer primary key autoincrement,
    [模块编号] text, [模块名称] text, [角色策略] text);

create table system_kavelno (
    ID integer primary key autoincrement,
    [模块名称] text, [模块身份证] integer, [库文件名] text, [函数名称] text,
    [第三参数] text, [第四参数] text);

-- Business objects, document forms, reports ------------------------------------------------
create table system_dx (
    ID integer primary key autoincrement,
    [对象编号] text, [对象名称] text, [数据表] text, [分类字段名] text, [分类设置名] text,
    [索引字段名] text, [流水] text, [流水位数] integer, [模块身份证] integer, [状态] text,
    [序号] integer);

create table guize_cl (
    ID integer primary key autoincrement,
    [权限策略] text, [对象类型] text);

create table setup_biaodan (
    ID integer primary key autoincrement,
    [表单名称] text, [表单标题] text, [表单编号] text, [流水位数] integer, [码头] text,
    [流水] text, [库] text, [表] text, [日期字段] text, [索引] text, [模块身份证] integer,
    [显示状态] text, [序号] integer);

create table guize_cl_yw (
    ID integer primary key autoincrement,
    [角色] text, [业务名称] text);

create table system_bb (
    ID integer primary key autoincrement,
    [报表编号] text, [报表标题] text, [报表类型] text, [模块身份证] integer);

create table system_limit_bb (
    ID integer primary key autoincrement,
    [报表编号] text, [角色策略] text);

create table system_jcbb (
    ID integer primary key autoincrement,
    [模块身份证] integer, [报表标题] text, [顺序] integer);

-- Workbench ------------------------------------------------------------------------------------
-- Images are hexadecimal text of an image file's bytes ("" = no image).
create table system_button_work (
    ID integer primary key autoincrement,
    [工作台标题] text, [工作台身份证] integer, [可视] text, [流程数据表] text,
    [流程按钮总数] integer, [开始标记数] integer, [结束标记数] integer, [流程子夹] integer,
    [左边] integer, [顶边] integer, [宽度] integer, [高度] integer,
    [箭头表] text, [箭头总数] integer, [箭头开始] integer, [箭头结束] integer,
    [通常图片] text, [点燃图片] text, [禁止图片] text, [提示文本] text);

-- The flow table of every demo workbench, and the table a flow click looks its module up in.
create table system_button_modea (
    ID integer primary key autoincrement,
    [流程身份证] integer, [流程子夹] integer,
    [左边] integer, [顶边] integer, [宽度] integer, [高度] integer,
    [流程台标题] text, [模块名称] text, [模块身份证] integer, [可视] text,
    [通常图片] text, [点燃图片] text, [禁止图片] text, [提示文本] text);

-- The arrow table of every demo workbench. 方向: 1 up, 2 down, 3 left, anything else right.
create table system_button_jt (
    ID integer primary key autoincrement,
    [箭头身份证] integer, [流程子夹] integer, [箭头左] integer, [箭头顶] integer, [方向] text);

-- Reminders and affairs ---------------------------------------------------------------------
-- 提醒方式: 0 once, 1 weekly (周), 2 monthly (日), 3 yearly (月, 日), 4 every 日 days.
create table list_tx (
    ID integer primary key autoincrement,
    [提醒编号] text, [提醒标题] text, [提醒内容] text, [发起人] text,
    [提醒日期] datetime collate DATEORDER, [提醒时间] datetime collate DATEORDER, [提醒方式] text, [周] text, [日] text, [月] text);

create table list_tx_js (
    ID integer primary key autoincrement,
    [提醒编号] text, [提醒用户] text, [接收状态] text, [接收时间] datetime collate DATEORDER);

create table list_js (
    ID integer primary key autoincrement,
    [事务编号] text, [事务标题] text, [事务内容] text, [发起人] text, [添加日期] datetime collate DATEORDER,
    [状态] text);

-- Data tables of the business objects ---------------------------------------------------------
create table data_kehu (
    ID integer primary key autoincrement,
    [客户编号] text, [客户名称] text, [分类码] text, [联系人] text, [联系电话] text,
    [地址] text, [信用额度] numeric);

create table data_gongyingshang (
    ID integer primary key autoincrement,
    [供应商编号] text, [供应商名称] text, [分类码] text, [联系人] text, [联系电话] text,
    [地址] text);

create table data_wuliao (
    ID integer primary key autoincrement,
    [物料编号] text, [物料名称] text, [规格型号] text, [单位] text, [分类码] text,
    [成本单价] numeric, [安全库存] integer);

create table data_cangku (
    ID integer primary key autoincrement,
    [仓库编号] text, [仓库名称] text, [负责人] text, [位置] text);

create table data_yuangong (
    ID integer primary key autoincrement,
    [员工编号] text, [姓名] text, [部门] text, [职务] text, [登陆名] text,
    [入职日期] datetime collate DATEORDER);

create table data_lianxiren (
    ID integer primary key autoincrement,
    [联系人编号] text, [姓名] text, [分类码] text, [单位名称] text, [职务] text, [电话] text);

-- Document tables of the forms ------------------------------------------------------------------
create table doc_cgdd (
    ID integer primary key autoincrement,
    [单据编号] text, [单据日期] datetime collate DATEORDER, [供应商名称] text, [金额] numeric, [经办人] text,
    [状态] text, [备注] text);

create table doc_xsdd (
    ID integer primary key autoincrement,
    [单据编号] text, [单据日期] datetime collate DATEORDER, [客户名称] text, [金额] numeric,
    [交货日期] datetime collate DATEORDER, [经办人] text, [状态] text);

create table doc_rkd (
    ID integer primary key autoincrement,
    [单据编号] text, [单据日期] datetime collate DATEORDER, [仓库名称] text, [物料名称] text, [数量] numeric,
    [单位] text, [经办人] text, [来源单号] text);

create table doc_ckd (
    ID integer primary key autoincrement,
    [单据编号] text, [单据日期] datetime collate DATEORDER, [仓库名称] text, [物料名称] text, [数量] numeric,
    [单位] text, [经办人] text, [领用部门] text);

create table doc_scgd (
    ID integer primary key autoincrement,
    [单据编号] text, [单据日期] datetime collate DATEORDER, [产品名称] text, [计划数量] integer, [车间] text,
    [计划完工日期] datetime collate DATEORDER, [经办人] text);
)sql";

// The index of every condition and join the shell's statements put on the company tables
// above (company_indexes.h adds those of the tables the rows name). Each comment says which
// statements the index serves.
const std::vector<CompanyIndex>& companyTableIndexes() {
    static const std::vector<CompanyIndex> indexes = {
        // The login, the role, the online check and its heartbeat: by account.
        {"system_password_account", "system_password", {"登陆名"}},
        // The online check: [帐号]='…' and [是否在线]='Y', and the account's own rows.
        {"system_user_zt_account", "system_user_zt", {"帐号", "是否在线"}},
        // Each filled list asks whether each of its fields is hidden from the user.
        {"system_col_limit_user", "system_col_limit", {"用户名", "屏蔽字段名称"}},
        // Settings read by their item at every start.
        {"system_info_item", "system_info", {"项目"}},
        {"system_setup_item", "system_setup", {"项目"}},
        // The business tree and the module selection: enabled modules in their order; a main
        // module's modules; the join of a role's grants by module number.
        {"system_soft_state", "system_soft", {"状态", "主模块编号", "顺序"}},
        {"system_soft_main", "system_soft", {"主模块名称", "状态"}},
        {"system_soft_number", "system_soft", {"模块编号"}},
        // A role's grants: joined by module number, and a launch's permission by module name.
        {"system_soft_limit_role", "system_soft_limit", {"角色策略", "模块编号"}},
        {"system_soft_limit_name", "system_soft_limit", {"角色策略", "模块名称"}},
        // Starting a module looks up its plug-in by id and name.
        {"system_kavelno_module", "system_kavelno", {"模块身份证", "模块名称"}},
        // The management tree's objects and forms (enabled ones in order, a role's through its
        // rules), the tree events' lookups by module id, the reminder start-up's by name.
        {"system_dx_state", "system_dx", {"状态", "序号"}},
        {"system_dx_name", "system_dx", {"对象名称"}},
        {"system_dx_module", "system_dx", {"模块身份证"}},
        {"guize_cl_policy", "guize_cl", {"权限策略", "对象类型"}},
        {"setup_biaodan_state", "setup_biaodan", {"显示状态", "表单名称", "序号"}},
        {"setup_biaodan_name", "setup_biaodan", {"表单名称"}},
        {"setup_biaodan_module", "setup_biaodan", {"模块身份证"}},
        {"guize_cl_yw_role", "guize_cl_yw", {"角色", "业务名称"}},
        // Reports: by type in title order, all in title order, a role's grants joined by
        // number, a report's lookup by module id; closing reports in their order.
        {"system_bb_type", "system_bb", {"报表类型", "报表标题"}},
        {"system_bb_title", "system_bb", {"报表标题"}},
        {"system_bb_number", "system_bb", {"报表编号"}},
        {"system_bb_module", "system_bb", {"模块身份证"}},
        {"system_limit_bb_role", "system_limit_bb", {"角色策略", "报表编号"}},
        {"system_jcbb_order", "system_jcbb", {"顺序"}},
        // The workbench: a console button's page by its title.
        {"system_button_work_title", "system_button_work", {"工作台标题"}},
        // Every start asks which flow buttons and arrows a page holds and looks each up by its
        // id; a flow click looks its module up by title and id.
        {"system_button_modea_id", "system_button_modea", {"流程身份证"}},
        {"system_button_jt_id", "system_button_jt", {"箭头身份证"}},
        {"system_button_modea_page", "system_button_modea", {"流程子夹", "流程身份证"}},
        {"system_button_jt_page", "system_button_jt", {"流程子夹", "箭头身份证"}},
        // Reminders: a user's recipient rows (unread count, list, viewer) joined to the
        // reminders by number; marking one read finds it by number and user. The unread count
        // of every tick reads both indexes only: they hold every column it asks about.
        {"list_tx_number", "list_tx", {"提醒编号", "提醒日期", "提醒时间", "ID"}},
        {"list_tx_js_user", "list_tx_js", {"提醒用户", "接收状态", "提醒编号"}},
        {"list_tx_js_number", "list_tx_js", {"提醒编号", "提醒用户"}},
    };
    return indexes;
}

}  // namespace atrium::demo
