-- Opens the session, exports its range as a 32-bit float WAV without dither or normalisation
-- into TORVELLE_EXPORT and saves the session again, so that a later opening restores the state
-- the plug-in gave back. The export preset (torvelle-float.preset) names a plain-WAV copy of
-- Ardour's own 32-bit float format that scripts/test-daw writes. Run by ardour7-lua.
--
-- Environment: TORVELLE_SESSION (folder), TORVELLE_EXPORT (folder), TORVELLE_FRAMES (length).

local folder = os.getenv ("TORVELLE_SESSION")
local destination = os.getenv ("TORVELLE_EXPORT")
local frames = tonumber (os.getenv ("TORVELLE_FRAMES"))
local presetId = "2d7e5b9c-8a4f-4c1e-b6d3-5f0a9e8c7b21" -- torvelle-float.preset

AudioEngine:set_backend ("None (Dummy)", "", "")
if load_session (folder, "daw") == nil then
	print ("error cannot open the session")
	io.stdout:flush ()
	os.exit (1)
end

local function export ()
	local exporter = Session:simple_export ()
	exporter:set_folder (destination)
	exporter:set_name ("render")
	exporter:set_range (0, frames)
	if not exporter:set_preset (presetId) then
		return false, "export preset missing"
	end
	if not exporter:run_export () then
		return false, "export failed"
	end
	Session:save_state ("", false, false, false, false, false)
	return true
end

local ok, exported, message = pcall (export)
collectgarbage ()
-- Printed before closing, which is where Ardour 7.3 sometimes crashes once the work is done.
print ((ok and exported) and "exported" or ("error " .. tostring (message or exported)))
io.stdout:flush ()
close_session ()
if not ok or not exported then
	os.exit (1)
end
