-- Creates an Ardour session with one stereo track holding Torvelle, sets the plug-in's MIX to
-- 70 % through the host's parameter and saves. Run by ardour7-lua (scripts/test-daw); the
-- audio is placed into the saved file afterwards and the session is exported in a second process.
--
-- Environment: TORVELLE_SESSION (folder), TORVELLE_FORMAT (VST3 or LV2), TORVELLE_TEMPO (bpm),
-- TORVELLE_RATE (Hz). Prints "plugin <name>|<maker>" and one "parameter <name>" line per
-- parameter the host sees.

local folder = os.getenv ("TORVELLE_SESSION")
local format = os.getenv ("TORVELLE_FORMAT")
local tempo = tonumber (os.getenv ("TORVELLE_TEMPO"))
local rate = tonumber (os.getenv ("TORVELLE_RATE"))

AudioEngine:set_backend ("None (Dummy)", "", "")
if create_session (folder, "daw", rate) == nil then
	print ("error cannot create the session")
	io.stdout:flush ()
	os.exit (1)
end

-- Every reference to a track, plug-in or tempo map stays inside this function, so that nothing
-- is left for the garbage collector once the session closes.
local function build ()
	local map = Temporal.TempoMap.fetch_writable ()
	map:set_tempo (Temporal.Tempo (tempo, tempo, 4), Temporal.timepos_t (0))
	Temporal.TempoMap.update (map)
	map = nil

	local tracks = Session:new_audio_track (2, 2, nil, 1, "Torvelle", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	local track = tracks:front ()
	-- Ardour passes its transport (time:Position) to an LV2 plug-in only through a MIDI input
	-- the plug-in is connected to; an audio track has none until one is added.
	track:input ():add_port ("", nil, ARDOUR.DataType ("midi"))

	local type = format == "VST3" and ARDOUR.PluginType.VST3 or ARDOUR.PluginType.LV2
	local processor = ARDOUR.LuaAPI.new_plugin (Session, "Torvelle", type, "")
	if processor:isnil () then
		return false, "plug-in not found"
	end
	track:add_processor_by_index (processor, 0, nil, true)

	local plugin = processor:to_insert ():plugin (0)
	print ("plugin " .. plugin:name () .. "|" .. plugin:maker ())

	-- VST3 shows the parameters as controls with normalised values, JUCE's LV2 as properties
	-- named "property-<plug-in URI>:<identifier>" in the parameters' own units.
	local mix = nil
	local automatable = processor:to_automatable ()
	for parameter in automatable:all_automatable_params ():iter () do
		local control = automatable:automation_control (parameter, false)
		local name = control:name ()
		if format == "LV2" then
			name = name:match ("^property%-.*:([^:]+)$")
		end
		if name ~= nil then
			print ("parameter " .. name)
			if name == "Dry/Wet" or name == "Dry_Wet" then
				mix = control
			end
		end
	end
	if mix == nil then
		return false, "no MIX parameter"
	end
	mix:set_value (format == "VST3" and 0.7 or 70, PBD.GroupControlDisposition.NoGroup)

	-- The value reaches an LV2 plug-in as a message in a later process cycle.
	for _ = 1, 50 do
		ARDOUR.LuaAPI.usleep (10000)
	end
	Session:save_state ("", false, false, false, false, false)
	return true
end

local ok, built, message = pcall (build)
collectgarbage ()
-- Printed before closing, which is where Ardour 7.3 sometimes crashes once the work is done.
print ((ok and built) and "saved" or ("error " .. tostring (message or built)))
io.stdout:flush ()
close_session ()
if not ok or not built then
	os.exit (1)
end
