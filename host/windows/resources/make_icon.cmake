# Draws the program's icon at build time: a teal rounded square with a white shield, in seven
# 32-bit sizes (16 to 256 pixels) in one .ico file. Needs ImageMagick's convert.
#   cmake -DCONVERT=<convert> -DOUTPUT=<file.ico> -P make_icon.cmake
if(NOT CONVERT OR NOT OUTPUT)
  message(FATAL_ERROR "make_icon.cmake needs CONVERT and OUTPUT")
endif()
get_filename_component(folder ${OUTPUT} DIRECTORY)
set(master ${folder}/icon_master.png)
execute_process(
  COMMAND ${CONVERT} -size 256x256 xc:none
    -fill "#0F766E" -draw "roundrectangle 8,8 247,247 40,40"
    -fill white -draw "polygon 128,40 200,70 200,130 128,216 56,130 56,70"
    -fill "#0F766E" -draw "polygon 128,72 172,92 172,128 128,184 84,128 84,92"
    -depth 8 PNG32:${master}
  RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "convert could not draw the icon")
endif()
set(images "")
foreach(size 16 24 32 48 64 128 256)
  set(image ${folder}/icon_${size}.png)
  execute_process(COMMAND ${CONVERT} ${master} -resize ${size}x${size} -depth 8 PNG32:${image}
    RESULT_VARIABLE resized)
  if(NOT resized EQUAL 0)
    message(FATAL_ERROR "convert could not make the ${size} pixel image")
  endif()
  list(APPEND images ${image})
endforeach()
# The sizes below 256 pixels become bitmaps, the 256 one a PNG, as Windows icons have them.
execute_process(COMMAND ${CONVERT} ${images} -depth 8 ${OUTPUT}
  RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "convert could not write ${OUTPUT}")
endif()
