-- Prints "found <type> <name>|<maker> <path>" for every Torvelle plug-in Ardour knows (its own
-- LV2 discovery and the VST3 scanner's cache), from a throw-away session in TORVELLE_SESSION.
-- Run by ardour7-lua (scripts/test-package).
AudioEngine:set_backend ("None (Dummy)", "", "")
if create_session (os.getenv ("TORVELLE_SESSION"), "plugins", 48000) == nil then
	print ("error cannot create the session")
	os.exit (1)
end

local function list ()
	for info in ARDOUR.LuaAPI.list_plugins ():iter () do
		if info.name == "Torvelle" then
			local type = info.type == ARDOUR.PluginType.VST3 and "VST3" or info.type == ARDOUR.PluginType.LV2 and "LV2" or "other"
			print ("found " .. type .. " " .. info.name .. "|" .. info.creator .. " " .. info.path)
		end
	end
end

list ()
collectgarbage ()
close_session ()
