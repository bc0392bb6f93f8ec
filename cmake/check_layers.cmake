# Fails the build when a source file under src/ includes an outside library that its folder
# does not own. The folders' own headers are kept apart by the include folders of their
# libraries; the system's headers all sit in one place, so they are checked here.
#   cmake -DSOURCE_DIR=<checkout> -P check_layers.cmake
set(owners
  "SDL|platform"
  "AL/|audio"
  "vorbis/|audio"
  "ogg/|audio"
  "bt|physics/engine"
  "LinearMath/|physics/engine"
  "BulletCollision/|physics/engine"
  "BulletDynamics/|physics/engine"
  "GL/|render,platform"
  "png|app"
  "enet/|net")

file(GLOB_RECURSE sources "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
set(faults "")
foreach(source ${sources})
  file(RELATIVE_PATH relative "${SOURCE_DIR}/src" "${source}")
  get_filename_component(folder "${relative}" DIRECTORY)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" header "${line}")
    foreach(rule ${owners})
      string(REPLACE "|" ";" rule "${rule}")
      list(GET rule 0 prefix)
      list(GET rule 1 owner)
      string(REPLACE "," ";" owning_folders "${owner}")
      string(FIND "${header}" "${prefix}" at)
      list(FIND owning_folders "${folder}" owned)
      if(at EQUAL 0 AND owned EQUAL -1)
        string(REPLACE "," "/ or src/" owner_text "${owner}")
        string(APPEND faults "  src/${relative}: <${header}> belongs to src/${owner_text}/\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Outside libraries included outside the folder that owns them:\n${faults}")
endif()
