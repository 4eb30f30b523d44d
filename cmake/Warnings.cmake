# Strict warnings for the Qt-free core, lighter ones for the windows.
function(km_core_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                           $<$<BOOL:${KM_WERROR}>:-Werror>)
endfunction()

function(km_ui_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${KM_WERROR}>:-Werror>)
endfunction()

# The codec's hot loops rely on auto-vectorisation, which g++ enables fully only at -O3.
function(km_fast_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O3>)
endfunction()
