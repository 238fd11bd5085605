-- Replays captured workstations on MariaDB with sysbench: one thread is one workstation with its
-- own account (ws10001 + thread number) and its own connection.
--
--   sysbench replay.lua --threads=N --fleet-dir=DIR --fleet-mode=storm|ticks --fleet-t0=EPOCH
--            [--fleet-window=60] [--fleet-interval=5] [--fleet-duration=30] --mysql-... run
--
-- storm: each workstation starts at a random moment of the window after t0: it connects and
--        sends the statements of one start (DIR/start.bin).
-- ticks: each workstation connects, sends the connector's session set-up (DIR/session.bin),
--        and from a random phase on sends one period of timer ticks (DIR/tick.bin) every
--        interval seconds until t0 + duration.
-- Each thread writes DIR/out/<mode>-<thread>: "scheduled_us latency_us" per start or tick,
-- latency counted from the moment it was due, so waiting for the server counts.
local ffi = require("ffi")
pcall(ffi.cdef, [[
typedef struct { long tv_sec; long tv_nsec; } fleet_timespec;
int clock_gettime(int clock, fleet_timespec *ts);
int usleep(unsigned int usec);
]])

sysbench.cmdline.options = {
    ["fleet-dir"] = {"folder of the captured statements", ""},
    ["fleet-mode"] = {"storm or ticks", "storm"},
    ["fleet-t0"] = {"epoch seconds of the first moment", 0},
    ["fleet-window"] = {"seconds within which all workstations start", 60},
    ["fleet-interval"] = {"seconds between two ticks of one workstation", 5},
    ["fleet-duration"] = {"seconds of ticks after t0", 30},
}

local function now_us()
    local ts = ffi.new("fleet_timespec")
    ffi.C.clock_gettime(0, ts)
    return tonumber(ts.tv_sec) * 1000000 + math.floor(tonumber(ts.tv_nsec) / 1000)
end

local function sleep_until(us)
    local wait = us - now_us()
    while wait > 0 do
        ffi.C.usleep(math.min(wait, 500000))
        wait = us - now_us()
    end
end

local function statements(file, account)
    local f = io.open(sysbench.opt.fleet_dir .. "/" .. file, "rb")
    if not f then return {} end
    local data = f:read("*a")
    f:close()
    local out = {}
    for s in (data .. "\0"):gmatch("([^%z]*)%z") do
        if #s > 0 then out[#out + 1] = (s:gsub("@WS@", account)) end
    end
    return out
end

local function send(con, list)
    for _, sql in ipairs(list) do
        local rs = con:query(sql)
        if type(rs) == "table" or type(rs) == "userdata" then pcall(function() rs:free() end) end
    end
end

function thread_run(thread_id)
    local account = "ws" .. (10001 + thread_id)
    local out = io.open(string.format("%s/out/%s-%d", sysbench.opt.fleet_dir,
                                      sysbench.opt.fleet_mode, thread_id), "w")
    math.randomseed(thread_id * 7919 + 17)
    local t0 = tonumber(sysbench.opt.fleet_t0) * 1000000
    local drv = sysbench.sql.driver()
    if sysbench.opt.fleet_mode == "storm" then
        local start = statements("start.bin", account)
        local due = t0 + math.floor(math.random() * sysbench.opt.fleet_window * 1000000)
        sleep_until(due)
        local con = drv:connect()
        send(con, start)
        out:write(string.format("%d %d\n", due, now_us() - due))
        out:flush()
        con:disconnect()
    else
        local session = statements("session.bin", account)
        local tick = statements("tick.bin", account)
        local interval = sysbench.opt.fleet_interval * 1000000
        local stop = t0 + sysbench.opt.fleet_duration * 1000000
        local con = drv:connect()
        send(con, session)
        local due = t0 + math.floor(math.random() * interval)
        while due < stop do
            sleep_until(due)
            send(con, tick)
            out:write(string.format("%d %d\n", due, now_us() - due))
            out:flush()
            due = due + interval
        end
        con:disconnect()
    end
    out:close()
end

function event() end
