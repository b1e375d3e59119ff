# Build-time resources of the client: the icon font (copied from the installed Debian package, never
# committed), its name-to-glyph table, and the build's transport settings.
set(TAVRINO_ICON_FONT "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
    CACHE FILEPATH "Material icon font embedded into the client")
set(TAVRINO_ICON_CSS "/usr/share/fonts-material-design-icons-iconfont/css/material-design-icons.css"
    CACHE FILEPATH "Style sheet of the icon font package that lists the glyph names")

function(tavrino_embed_resources target)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${gen})

  if(NOT EXISTS "${TAVRINO_ICON_FONT}" OR NOT EXISTS "${TAVRINO_ICON_CSS}")
    message(FATAL_ERROR "Icon font missing: install fonts-material-design-icons-iconfont (scripts/setup)")
  endif()
  configure_file(${TAVRINO_ICON_FONT} ${gen}/MaterialIcons-Regular.ttf COPYONLY)

  # name -> code point, sorted by name for a binary search
  file(STRINGS ${TAVRINO_ICON_CSS} css_lines REGEX "^[ ]*\\.material-icons\\.[a-z0-9_]+:before|content: \"\\\\")
  set(rows "")
  set(pending "")
  foreach(line IN LISTS css_lines)
    if(line MATCHES "\\.material-icons\\.([a-z0-9_]+):before")
      set(pending ${CMAKE_MATCH_1})
    elseif(pending AND line MATCHES "content: \"\\\\([0-9a-f]+)\"")
      list(APPEND rows "${pending}=${CMAKE_MATCH_1}")
      set(pending "")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES rows)
  list(SORT rows)
  set(table "")
  foreach(row IN LISTS rows)
    string(REPLACE "=" ";" parts ${row})
    list(GET parts 0 name)
    list(GET parts 1 code)
    string(APPEND table "    {\"${name}\", 0x${code}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${gen}/material_icon_table.inc CONTENT "${table}")

  set(cert_pem "")
  if(TAVRINO_EXTRA_CA_CERT)
    if(NOT EXISTS "${TAVRINO_EXTRA_CA_CERT}")
      message(FATAL_ERROR "TAVRINO_EXTRA_CA_CERT names no file: ${TAVRINO_EXTRA_CA_CERT}")
    endif()
    file(READ ${TAVRINO_EXTRA_CA_CERT} cert_pem)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TAVRINO_EXTRA_CA_CERT})
  endif()
  file(CONFIGURE OUTPUT ${gen}/build_settings.inc CONTENT
"// Generated from the CMake cache; edit TAVRINO_SERVER_BASE / TAVRINO_EXTRA_CA_CERT instead.
static constexpr char kBuildServerBase[] = R\"tavrino(${TAVRINO_SERVER_BASE})tavrino\";
static constexpr char kBuildExtraCaCert[] = R\"tavrino(${cert_pem})tavrino\";
")

  qt_add_resources(${target} "tavrino_fonts" PREFIX "/fonts" BASE ${gen}
    FILES ${gen}/MaterialIcons-Regular.ttf)
endfunction()
