-- Renders a generated test signal through a VST3 plug-in on an Ardour audio track.
--
-- Run by run_ardour_test.sh, which sets up an isolated HOME/XDG environment and has
-- already run ardour-vst3-scanner there:
--   ardour7-lua load_and_render.lua <session-dir> <vst3-dir> <plug-in name> <seconds> <manifest> <Grit latency>
--
-- Writes two renders (the generated signal without and with the plug-in) as float WAV
-- files and lists them in <manifest> as "dry <path>" / "wet <path>" lines, one per
-- channel; the shell script checks the files. Then it turns "Sizzle" up in "Grit" and checks
-- that Ardour is told the <Grit latency>. Any problem ends the script with a "FAIL: ..." line
-- and a non-zero exit status.

-- stdout is a pipe to a log file: unbuffered keeps our lines in order with Ardour's stderr.
io.stdout:setvbuf("no")

local function fail(msg)
	print("FAIL: " .. msg)
	error(msg, 0)
end

local session_dir, vst3_dir, plugin_name, manifest = arg[1], arg[2], arg[3], arg[5]
local seconds, grit_latency = tonumber(arg[4] or ""), tonumber(arg[6] or "")
if not (session_dir and vst3_dir and plugin_name and seconds and manifest and grit_latency) then
	fail("usage: ardour7-lua load_and_render.lua <session-dir> <vst3-dir> <plug-in name> <seconds> <manifest> <Grit latency>")
end
local rate = 48000

-- ardour7-lua never scans plug-ins itself; it only picks up cache entries that the
-- scanner wrote for bundles on this path.
ARDOUR.config():set_plugin_path_vst3(vst3_dir)

local backend = AudioEngine:set_backend("None (Dummy)", "", "")
if not backend then fail("the 'None (Dummy)' audio backend is not available") end
-- Silent physical inputs: only the generator below may put signal on the track.
backend:set_device_name("Silence")

if not create_session(session_dir, "render", rate) then fail("could not create an Ardour session in " .. session_dir) end

-- Renders are written in the session's native format; it must be float, because an
-- integer format would turn NaN/Inf into ordinary-looking numbers.
Session:cfg():set_native_file_data_format(ARDOUR.SampleFormat.Float)
Session:cfg():set_native_file_header_format(ARDOUR.HeaderFormat.WAVE)

local tracks = Session:new_audio_track(2, 2, nil, 1, "Test", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
if tracks:size() ~= 1 then fail("could not add a stereo audio track") end
local route = tracks:front()
local track = route:to_track()

-- Headless Ardour cannot import audio files from Lua (import lives in the GUI editor), so
-- the signal is generated on the track by "ACE Noise", a Lua DSP script shipped with
-- Ardour: white noise peaking at -18 dBFS, broadband and at a steady level from the first
-- sample (the shipped sine generator fades in slowly, which skews level comparisons).
local generator = ARDOUR.LuaAPI.new_luaproc(Session, "ACE Noise")
if generator:isnil() then fail("Ardour's Lua DSP 'ACE Noise' is missing (package ardour-data?)") end
if route:add_processor_by_index(generator, 0, nil, true) ~= 0 then fail("could not add the noise generator to the track") end

-- Offline render of the track's playlist and processors up to (not including) the main
-- outs, i.e. without fader and panner. This path is used rather than the session export
-- (Session:simple_export()) because in Ardour 7.3 destroying the export object corrupts
-- the heap and ardour7-lua then crashes in about half of the runs.
local function render(name)
	local region = track:bounce_range(0, seconds * rate, ARDOUR.InterThreadInfo(), track:main_outs(), false, name)
	if region:isnil() then fail("rendering '" .. name .. "' produced no audio region") end
	local audio = region:to_audioregion()
	local paths = {}
	for c = 0, audio:n_channels() - 1 do
		paths[#paths + 1] = audio:source(c):to_filesource():path()
	end
	return paths
end

local dry = render("dry")

local plugin = ARDOUR.LuaAPI.new_plugin(Session, plugin_name, ARDOUR.PluginType.VST3, "")
if plugin:isnil() then
	local known = {}
	for p in ARDOUR.LuaAPI.list_plugins():iter() do
		if p.type == ARDOUR.PluginType.VST3 then known[#known + 1] = "'" .. p.name .. "'" end
	end
	fail("Ardour could not instantiate VST3 plug-in '" .. plugin_name .. "' (VST3 plug-ins it knows: "
		.. (#known > 0 and table.concat(known, ", ") or "none") .. ")")
end
-- Index 1 puts it after the generator, so it processes the generated signal.
if route:add_processor_by_index(plugin, 1, nil, true) ~= 0 then fail("Ardour refused to add the plug-in to the track") end

-- Ardour silently replicates or remaps plug-ins whose buses do not fit the track; the test
-- is only meaningful if one instance really takes the stereo signal and returns stereo
-- (more inputs are allowed for side-chain buses).
local insert = plugin:to_plugininsert()
local n_in, n_out = insert:natural_input_streams():n_audio(), insert:natural_output_streams():n_audio()
if insert:get_count() ~= 1 or n_in < 2 or n_out ~= 2 then
	fail(string.format("plug-in does not run as one stereo instance (%d instance(s), %d in, %d out)", insert:get_count(), n_in, n_out))
end

local chain = {}
for i = 0, 64 do
	local proc = route:nth_processor(i)
	if proc:isnil() then break end
	chain[#chain + 1] = proc:display_name()
end
print("processor chain: " .. table.concat(chain, " -> "))

local wet = render("wet")
-- A plug-in that Ardour deactivated would be bypassed and the render would look fine.
if not plugin:active() then fail("Ardour deactivated the plug-in while rendering") end

-- A plug-in that handed its input back untouched would pass everything above: render once
-- more with "Output" at the bottom of its range (-20 dB), which must lower every channel by
-- that much.
local plug = insert:plugin(0)
local function input_parameter(label)
	for j = 0, plug:parameter_count() - 1 do
		if plug:parameter_is_control(j) and plug:parameter_is_input(j) and plug:parameter_label(j) == label then
			return j
		end
	end
	fail("the plug-in shows Ardour no input parameter named '" .. label .. "'")
end
local output_param = input_parameter("Output")
local _, descriptor = plug:get_parameter_descriptor(output_param, ARDOUR.ParameterDescriptor())
local bottom = descriptor[2].lower
print(string.format("'Output' is parameter %d, range %g to %g; set to %g", output_param, descriptor[2].lower, descriptor[2].upper, bottom))
if not ARDOUR.LuaAPI.set_processor_param(plugin, output_param, bottom) then fail("Ardour would not set 'Output'") end
local quiet = render("quiet")
if not plugin:active() then fail("Ardour deactivated the plug-in while rendering") end

local out = io.open(manifest, "w")
if not out then fail("cannot write " .. manifest) end
for _, p in ipairs(dry) do out:write("dry ", p, "\n") end
for _, p in ipairs(wet) do out:write("wet ", p, "\n") end
for _, p in ipairs(quiet) do out:write("quiet ", p, "\n") end
out:close()
print(string.format("rendered %d dry and %d wet channel file(s)", #dry, #wet))

-- Ardour takes parameters as values from 0 to 1: "Grit" is the first of three modes. The
-- plug-in tells the host from its message thread, so the figure arrives a moment later.
if route:signal_latency() ~= 0 then fail("the track had latency before Sizzle was turned up") end
ARDOUR.LuaAPI.set_processor_param(plugin, input_parameter("Sizzle - Mode"), 0)
ARDOUR.LuaAPI.set_processor_param(plugin, input_parameter("Sizzle"), 0.6)
for _ = 1, 50 do
	if route:signal_latency() ~= 0 then break end
	ARDOUR.LuaAPI.usleep(100000)
end
if route:signal_latency() ~= grit_latency then
	fail(string.format("with Sizzle's Grit the track's latency is %d samples, expected %d", route:signal_latency(), grit_latency))
end
print(string.format("with Sizzle's Grit Ardour compensates %d samples", grit_latency))
