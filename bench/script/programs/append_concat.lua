local parts = {}
for i = 1, 100000 do
  parts[i] = "x"
end
local s = table.concat(parts)
print(#s)
