# cmake -DSOURCES=<list> -DSTAMP=<file> -P CheckPrivateIncludes.cmake
# Fails, naming each place, when one of SOURCES includes a GStreamer or udev header, which
# belong to platform/media alone; otherwise touches STAMP.
set(found "")
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](gst/|libudev\\.h)")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND found "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "GStreamer and udev are private to platform/media; include them there only:${found}")
endif()
file(TOUCH "${STAMP}")
