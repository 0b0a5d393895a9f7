# Sorts the assets for the browser build (cmake -P, with ASSETS, PRELOAD and PICTURES set):
# everything goes into the preloaded package except the puzzle pictures themselves, which the
# page fetches from PICTURES when a menu or a board first shows them. Each category's own tile
# picture ("category.jpg") is preloaded: the first menu shows it.
# The game learns which pictures it can download from "WebPictures.txt" in the package.
file(GLOB_RECURSE files RELATIVE "${ASSETS}" "${ASSETS}/*")
list(SORT files)
set(list "")
foreach(file IN LISTS files)
  if(file MATCHES "^Images/[^/]+/[^/]+\\.(jpg|jpeg|png)$" AND NOT file MATCHES "/category\\.[a-z]+$")
    set(dest "${PICTURES}/${file}")
    string(APPEND list "${file}\n")
  else()
    set(dest "${PRELOAD}/${file}")
  endif()
  if("${ASSETS}/${file}" IS_NEWER_THAN "${dest}")
    get_filename_component(dir "${dest}" DIRECTORY)
    file(COPY "${ASSETS}/${file}" DESTINATION "${dir}")
  endif()
endforeach()
set(listFile "${PRELOAD}/WebPictures.txt")
if(EXISTS "${listFile}")
  file(READ "${listFile}" old)
endif()
if(NOT "${old}" STREQUAL "${list}")
  file(WRITE "${listFile}" "${list}")
endif()
