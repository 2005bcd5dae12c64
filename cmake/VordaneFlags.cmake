# One place for the warning flags every target of ours gets.
function(vordane_apply_flags target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(VORDANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Source files of one folder, found by pattern so that adding a file needs no
# edit here; CONFIGURE_DEPENDS re-runs the glob when files come and go.
function(vordane_sources out_var)
  set(found)
  foreach(pattern IN LISTS ARGN)
    file(GLOB matched CONFIGURE_DEPENDS "${pattern}")
    list(APPEND found ${matched})
  endforeach()
  list(SORT found)
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
