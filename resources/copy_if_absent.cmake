# Copies every file of SRC into DST unless DST already holds a file of that name.
file(MAKE_DIRECTORY "${DST}")
file(GLOB entries RELATIVE "${SRC}" "${SRC}/*")
foreach(entry IN LISTS entries)
  if(NOT EXISTS "${DST}/${entry}")
    file(COPY "${SRC}/${entry}" DESTINATION "${DST}")
  endif()
endforeach()
