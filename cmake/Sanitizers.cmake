# KM_SANITIZE applies to every target of the tree, the test programs included, so that
# the instrumented code and its callers agree.
if(KM_SANITIZE)
  add_compile_options(-fsanitize=${KM_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${KM_SANITIZE})
endif()
