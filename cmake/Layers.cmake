# The layers of the build, lowest first, and the library targets of each. A target may link
# targets of its own layer and of the layers below it, never of a layer above; only the
# layers in VORTOOL_QT_LAYERS and the targets in VORTOOL_QT_TARGETS may reach Qt, directly
# or through what they link. cmake/CheckLayers.cmake holds the build's target graph to this,
# and draws the picture of docs/architecture.md from it. Executables are front ends.
set(VORTOOL_LAYERS platform threads core io commands gui front)

set(VORTOOL_LAYER_platform vortool_platform vortool_ondemand vortool_png vortool_platform_qt vortool_qt_profile
  vortool_phone_codepage)
set(VORTOOL_LAYER_threads vortool_threads)
set(VORTOOL_LAYER_core
  vortool_settings vortool_convert vortool_converters vortool_debug vortool_audio_core
  vortool_web vortool_templates vx_voice buildimg_core vx_check_filter)
set(VORTOOL_LAYER_io
  vortool_transport vortool_link vortool_discovery vortool_wave vortool_debug_monitor
  vortool_audio_test)
set(VORTOOL_LAYER_commands vortool_commands vortool_cli_core)
set(VORTOOL_LAYER_gui
  vortool_gui vortool_res vortool_settings_fields vortool_settings_dialogs vortool_protocol_dialogs
  vortool_debug_windows vortool_audio_plot vortool_audio_chart vortool_audio_windows
  vortool_convert_dialogs vortool_web_dialogs
  vortool_app)
set(VORTOOL_LAYER_front phonesim_process vortool_free_ports)

set(VORTOOL_QT_LAYERS gui front)
# The profile file is read through Qt Core by both front ends (vortool-cli through the
# module it opens).
set(VORTOOL_QT_TARGETS vortool_platform_qt vortool_qt_profile)
