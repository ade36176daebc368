local a = {}
for i = 0, 999999 do
  a[i] = i * 0.5
end
local total = 0.0
for i = 0, 999999 do
  total = total + a[i]
end
print(total)
