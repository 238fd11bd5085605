-- Grows the demo company on MariaDB for the fleet benchmark, as grow_pg.sql does on PostgreSQL
-- (the driver puts in @accounts@, @modules_from@, ...; numbers come from the sequence engine).
insert into system_password (`登陆名`,`姓名`,`角色策略`,`帐号状态`,`上次获取时间`,`密码散列`)
    select concat('ws', 10000 + s.seq), concat('职员', s.seq), p.`角色策略`, p.`帐号状态`, '', p.`密码散列`
    from system_password p, seq_1_to_@accounts@ s
    where p.`登陆名` = 'zhangwei'
      and not exists (select 1 from system_password q where q.`登陆名` = concat('ws', 10000 + s.seq));
insert into system_col_limit (`用户名`,`屏蔽字段名称`)
    select concat('ws', 10000 + s.seq), '成本单价' from seq_1_to_@accounts@ s
    where not exists (select 1 from system_col_limit c where c.`用户名` = concat('ws', 10000 + s.seq));
insert into system_soft (`模块编号`,`模块名称`,`主模块名称`,`主模块编号`,`顺序`,`标`,`模块身份证`,`状态`)
    select concat('FM', seq), concat('扩展模块', seq), concat('扩展业务', seq % 40), 2000 + seq % 40, seq, 2 + seq % 3, 600000 + seq, 'Y'
    from seq_1_to_@modules_to@ where seq > @modules_from@;
insert into system_soft_limit (`模块编号`,`模块名称`,`角色策略`)
    select concat('FM', seq), concat('扩展模块', seq), '管理员' from seq_1_to_@modules_to@ where seq > @modules_from@;
insert into list_tx (`提醒编号`,`提醒标题`,`提醒内容`,`发起人`,`提醒日期`,`提醒时间`,`提醒方式`,`周`,`日`,`月`)
    select concat('FX', seq), concat('提醒', seq), concat('请处理第', seq, '号事项。'), 'manager',
           current_date - interval (seq % 300 + 1) day, current_date - interval (seq % 300 + 1) day + interval 8 hour, '0', '', '', ''
    from seq_1_to_@reminders_to@ where seq > @reminders_from@;
insert into list_tx_js (`提醒编号`,`提醒用户`,`接收状态`,`接收时间`)
    select concat('FX', seq), concat('ws', 10001 + seq % @accounts@), if(seq % 10 = 0, 'N', 'Y'),
           if(seq % 10 = 0, null, current_date - interval (seq % 300) day)
    from seq_1_to_@reminders_to@ where seq > @reminders_from@;
analyze table system_password, system_col_limit, system_soft, system_soft_limit, list_tx, list_tx_js;
