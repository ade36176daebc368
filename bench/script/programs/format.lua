local n = 0
for i = 1, 100000 do
  local text = "3/" .. (i % 28 + 1) .. "/2001"
  local m, d, y = text:match("(%d+)/(%d+)/(%d+)")
  local t = os.time({year = tonumber(y), month = tonumber(m), day = tonumber(d), hour = 12})
  local s = os.date("%Y-%m-%d", t) .. string.format("%.2f", i * 1.5):gsub("%.", ",")
  n = n + #s
end
print(n)
