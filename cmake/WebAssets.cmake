# Sorts the assets for the browser build (cmake -P, with ASSETS, PRELOAD and PICTURES set):
# everything goes into the preloaded package except the puzzle pictures themselves, which the
# page fetches from PICTURES when a menu or a board first shows them. Each category's own tile
# picture ("category.jpg") is preloaded: the first menu shows it.
# The game learns which pictures it can download from "WebPictures.txt" in the package.
# JSON tables go in without their indentation. The licence texts and CREDITS.md, which the game
# never reads, are served beside the page (the folder above PICTURES), not in the first load.
# The music and the Korean faces wait in "later/" beside the page: the page fetches them into
# /assets after the first menu (the faces before it when the game starts in Korean).
file(GLOB_RECURSE files RELATIVE "${ASSETS}" "${ASSETS}/*")
list(SORT files)
get_filename_component(page "${PICTURES}" DIRECTORY)
set(list "")
foreach(file IN LISTS files)
  if(file MATCHES "^Images/[^/]+/[^/]+\\.(jpg|jpeg|png)$" AND NOT file MATCHES "/category\\.[a-z]+$")
    set(dest "${PICTURES}/${file}")
    string(APPEND list "${file}\n")
  elseif(file MATCHES "^(Licenses/[^/]+\\.txt|CREDITS\\.md)$")
    set(dest "${page}/${file}")
  elseif(file MATCHES "^(Music/[^/]+\\.ogg|Fonts/NanumSquareRound[^/]*\\.ttf)$")
    set(dest "${page}/later/${file}")
  else()
    set(dest "${PRELOAD}/${file}")
  endif()
  if(NOT dest STREQUAL "${PRELOAD}/${file}" AND EXISTS "${PRELOAD}/${file}")
    file(REMOVE "${PRELOAD}/${file}") # moved out of the package since an earlier build
  endif()
  if("${ASSETS}/${file}" IS_NEWER_THAN "${dest}")
    get_filename_component(dir "${dest}" DIRECTORY)
    if(file MATCHES "\\.json$")
      # The tables are indented for diffs; a JSON string holds no raw line break, so dropping
      # each line break and the indent after it leaves the same data in fewer bytes.
      file(READ "${ASSETS}/${file}" json)
      string(REGEX REPLACE "\n *" "" json "${json}")
      file(WRITE "${dest}" "${json}")
    else()
      file(COPY "${ASSETS}/${file}" DESTINATION "${dir}")
    endif()
  endif()
endforeach()
set(listFile "${PRELOAD}/WebPictures.txt")
if(EXISTS "${listFile}")
  file(READ "${listFile}" old)
endif()
if(NOT "${old}" STREQUAL "${list}")
  file(WRITE "${listFile}" "${list}")
endif()
