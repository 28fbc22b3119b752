-- Makes and saves an Ardour session with stereo audio tracks that each hold a VST3 plug-in,
-- for Ardour's GUI to open afterwards.
--
-- Run by the Ardour GUI scripts in a private HOME, after ardour-vst3-scanner has written the
-- plug-in's cache entry there:
--   ardour7-lua ardour_session_with_plugin.lua <session-dir> <session-name> <vst3-dir> <plug-in name> <track name>
--       one track named <track name>, the plug-in on it, everything else as Ardour makes it
--   ardour7-lua ardour_session_with_plugin.lua <session-dir> <session-name> <vst3-dir> <plug-in name> <track name> <tracks> [<parameter>=<value> ...]
--       <tracks> tracks named "<track name> 1", "<track name> 2", ..., each with the plug-in, its
--       parameters set by name to values in Ardour's own range for them (0 to 1 for a VST3's:
--       a choice of three is 0, 0.5 or 1), its inputs on system:capture_1/2 and input monitoring
--       on, and the Dummy backend's device "Pink Noise": its noise plays through every instance.
-- Any problem ends the script with a "FAIL: ..." line and a non-zero exit status.

io.stdout:setvbuf("no")

local function fail(msg)
	print("FAIL: " .. msg)
	error(msg, 0)
end

local usage = "usage: ardour7-lua ardour_session_with_plugin.lua <session-dir> <session-name> <vst3-dir> <plug-in name> <track name> [<tracks> [<parameter>=<value> ...]]"
local session_dir, session_name, vst3_dir, plugin_name, track_name = arg[1], arg[2], arg[3], arg[4], arg[5]
if not (session_dir and session_name and vst3_dir and plugin_name and track_name) then fail(usage) end

local live = arg[6] ~= nil
local live_device = "Pink Noise"
local track_count = live and tonumber(arg[6]) or 1
if not track_count or track_count < 1 or track_count ~= math.floor(track_count) then fail(usage) end

local settings = {}
for i = 7, #arg do
	local name, value = arg[i]:match("^(.-)=([^=]*)$")
	if not (name and tonumber(value)) then fail("'" .. arg[i] .. "' is not <parameter>=<number>") end
	settings[#settings + 1] = { name = name, value = tonumber(value) }
end

-- ardour7-lua never scans plug-ins itself; it only picks up cache entries that the
-- scanner wrote for bundles on this path.
ARDOUR.config():set_plugin_path_vst3(vst3_dir)

local backend = AudioEngine:set_backend("None (Dummy)", "", "")
if not backend then fail("the 'None (Dummy)' audio backend is not available") end
-- A session remembers the device it was made with, and Ardour asks about a different one when
-- it opens the session; the live tracks play the backend's noise, as the GUI scripts set it.
if live then backend:set_device_name(live_device) end
if not create_session(session_dir, session_name, 48000) then fail("could not create an Ardour session in " .. session_dir) end

local function parameter_index(plugin, name)
	local plug = plugin:to_insert():plugin(0)
	for j = 0, plug:parameter_count() - 1 do
		if plug:parameter_is_control(j) and plug:parameter_is_input(j) and plug:parameter_label(j) == name then return j end
	end
	fail("the plug-in shows Ardour no input parameter named '" .. name .. "'")
end

local function add_track(name)
	local tracks = Session:new_audio_track(2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	if tracks:size() ~= 1 then fail("could not add a stereo audio track") end
	local route = tracks:front()
	-- The scripts find the plug-in's row in the mixer strip by its reddish colour; a track
	-- colour from Ardour's palette could be reddish too, so the track gets a blue grey.
	route:presentation_info_ptr():set_color(0x4a5a78ff)

	local plugin = ARDOUR.LuaAPI.new_plugin(Session, plugin_name, ARDOUR.PluginType.VST3, "")
	if plugin:isnil() then fail("Ardour could not instantiate VST3 plug-in '" .. plugin_name .. "'") end
	-- Index 0 puts it first, before the fader, as a user's insert on a track usually sits.
	if route:add_processor_by_index(plugin, 0, nil, true) ~= 0 then fail("Ardour refused to add the plug-in to the track") end
	if not live then return end

	for _, setting in ipairs(settings) do
		local index = parameter_index(plugin, setting.name)
		if not ARDOUR.LuaAPI.set_processor_param(plugin, index, setting.value) then
			fail(string.format("Ardour would not set '%s' to %g", setting.name, setting.value))
		end
		-- Ardour's OSC surface names a plug-in's parameter by this index, counted from 1.
		if not setting.index then
			setting.index = index
			print(string.format("parameter '%s' is index %d", setting.name, index))
		end
	end
	-- Ardour connects each new track to the next physical inputs; every track is made to take
	-- the same first pair instead.
	local input = route:input()
	for c = 0, 1 do
		local port = input:nth(c)
		local source = "system:capture_" .. (c + 1)
		port:disconnect_all()
		if port:connect(source) ~= 0 then fail("could not connect " .. port:name() .. " to " .. source) end
	end
	route:to_track():monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
	return route
end

local routes = {}
for i = 1, track_count do
	routes[i] = add_track(live and string.format("%s %d", track_name, i) or track_name)
end

-- The monitoring switch is a real-time control: the engine takes a change over in its next
-- cycle, and a session saved before that would keep the old choice.
local function monitoring_taken()
	for _, route in ipairs(routes) do
		if route:to_track():monitoring_control():get_value() ~= ARDOUR.MonitorChoice.MonitorInput then return false end
	end
	return true
end
if live then
	for _ = 1, 100 do
		if monitoring_taken() then break end
		ARDOUR.LuaAPI.usleep(50000)
	end
	if not monitoring_taken() then fail("the engine did not take input monitoring on every track within 5 s") end
end

Session:save_state("", false, false, false, false, false)
close_session()
if live then
	local set = {}
	for _, setting in ipairs(settings) do set[#set + 1] = string.format("%s=%g", setting.name, setting.value) end
	print(string.format("saved session '%s' with %d track(s) '%s 1...' holding '%s'%s, inputs on system:capture_1/2, input monitoring on",
		session_name, track_count, track_name, plugin_name, #set > 0 and " (" .. table.concat(set, ", ") .. ")" or ""))
else
	print("saved session '" .. session_name .. "' with '" .. plugin_name .. "' on track '" .. track_name .. "'")
end
