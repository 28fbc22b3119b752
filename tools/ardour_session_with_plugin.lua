-- Makes and saves an Ardour session with one stereo audio track that holds a VST3 plug-in,
-- for Ardour's GUI to open afterwards.
--
-- Run by ardour_open_close_editor.sh in a private HOME, after ardour-vst3-scanner has
-- written the plug-in's cache entry there:
--   ardour7-lua ardour_session_with_plugin.lua <session-dir> <session-name> <vst3-dir> <plug-in name> <track name>
-- Any problem ends the script with a "FAIL: ..." line and a non-zero exit status.

io.stdout:setvbuf("no")

local function fail(msg)
	print("FAIL: " .. msg)
	error(msg, 0)
end

local session_dir, session_name, vst3_dir, plugin_name, track_name = arg[1], arg[2], arg[3], arg[4], arg[5]
if not (session_dir and session_name and vst3_dir and plugin_name and track_name) then
	fail("usage: ardour7-lua ardour_session_with_plugin.lua <session-dir> <session-name> <vst3-dir> <plug-in name> <track name>")
end

-- ardour7-lua never scans plug-ins itself; it only picks up cache entries that the
-- scanner wrote for bundles on this path.
ARDOUR.config():set_plugin_path_vst3(vst3_dir)

if not AudioEngine:set_backend("None (Dummy)", "", "") then fail("the 'None (Dummy)' audio backend is not available") end
if not create_session(session_dir, session_name, 48000) then fail("could not create an Ardour session in " .. session_dir) end

local tracks = Session:new_audio_track(2, 2, nil, 1, track_name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
if tracks:size() ~= 1 then fail("could not add a stereo audio track") end
local route = tracks:front()
-- The script finds the plug-in's row in the mixer strip by its reddish colour; a track
-- colour from Ardour's palette could be reddish too, so the track gets a blue grey.
route:presentation_info_ptr():set_color(0x4a5a78ff)

local plugin = ARDOUR.LuaAPI.new_plugin(Session, plugin_name, ARDOUR.PluginType.VST3, "")
if plugin:isnil() then fail("Ardour could not instantiate VST3 plug-in '" .. plugin_name .. "'") end
-- Index 0 puts it first, before the fader, as a user's insert on a track usually sits.
if route:add_processor_by_index(plugin, 0, nil, true) ~= 0 then fail("Ardour refused to add the plug-in to the track") end

Session:save_state("", false, false, false, false, false)
close_session()
print("saved session '" .. session_name .. "' with '" .. plugin_name .. "' on track '" .. track_name .. "'")
