# The build folders are named once, by the configure presets in CMakePresets.json (binaryDir);
# the scripts (qvx_build_dir in tools/machine.sh) and the x64 edition's tests, which drive the x86
# edition's build, read them from there.
#   qvx_preset_binary_dir(PRESET OUT)                  OUT: the folder of the configure preset
#   cmake -DQVX_PRESET=PRESET -P cmake/presets.cmake   prints it
function(qvx_preset_binary_dir preset out)
  get_filename_component(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.. ABSOLUTE)
  file(READ ${root}/CMakePresets.json json)
  string(JSON count LENGTH "${json}" configurePresets)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" configurePresets ${i} name)
    if(name STREQUAL preset)
      string(JSON dir GET "${json}" configurePresets ${i} binaryDir)
      string(REPLACE "\${sourceDir}" "${root}" dir "${dir}")
      set(${out} ${dir} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "CMakePresets.json has no configure preset named ${preset}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  qvx_preset_binary_dir("${QVX_PRESET}" dir)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${dir}")
endif()
