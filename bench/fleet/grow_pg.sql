-- Grows the demo company on PostgreSQL for the fleet benchmark (psql variables: accounts,
-- modules_from, modules_to, reminders_from, reminders_to). Fleet accounts ws10001.. are copies
-- of the demo's salesman zhangwei (same role, same password, same hidden field); extra modules
-- belong to the administrator's role only; each reminder goes to one fleet account, one in ten
-- unread, all of them already due.
insert into system_password ("登陆名","姓名","角色策略","帐号状态","上次获取时间","密码散列")
    select 'ws' || (10000 + i), '职员' || i, p."角色策略", p."帐号状态", '', p."密码散列"
    from system_password p, generate_series(1, :accounts) i
    where p."登陆名" = 'zhangwei'
      and not exists (select 1 from system_password q where q."登陆名" = 'ws' || (10000 + i));
insert into system_col_limit ("用户名","屏蔽字段名称")
    select 'ws' || (10000 + i), '成本单价' from generate_series(1, :accounts) i
    where not exists (select 1 from system_col_limit c where c."用户名" = 'ws' || (10000 + i));
insert into system_soft ("模块编号","模块名称","主模块名称","主模块编号","顺序","标","模块身份证","状态")
    select 'FM' || i, '扩展模块' || i, '扩展业务' || (i % 40), 2000 + (i % 40), i, 2 + (i % 3), 600000 + i, 'Y'
    from generate_series(:modules_from + 1, :modules_to) i;
insert into system_soft_limit ("模块编号","模块名称","角色策略")
    select 'FM' || i, '扩展模块' || i, '管理员' from generate_series(:modules_from + 1, :modules_to) i;
insert into list_tx ("提醒编号","提醒标题","提醒内容","发起人","提醒日期","提醒时间","提醒方式","周","日","月")
    select 'FX' || i, '提醒' || i, '请处理第' || i || '号事项。', 'manager',
           current_date - (i % 300 + 1), current_date - (i % 300 + 1) + time '08:00', '0', '', '', ''
    from generate_series(:reminders_from + 1, :reminders_to) i;
insert into list_tx_js ("提醒编号","提醒用户","接收状态","接收时间")
    select 'FX' || i, 'ws' || (10001 + i % :accounts), case when i % 10 = 0 then 'N' else 'Y' end,
           case when i % 10 = 0 then null else current_date - (i % 300) end
    from generate_series(:reminders_from + 1, :reminders_to) i;
analyze;
