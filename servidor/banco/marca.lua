-- wrk: every request posts the same run, the replay file named by MARCA, with the token TOKEN.
local f = assert(io.open(os.getenv("MARCA"), "rb"))
wrk.method = "POST"
wrk.body = f:read("*a")
f:close()
wrk.headers["Content-Type"] = "application/octet-stream"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("TOKEN")
