# Included by each mail add-in (Outlook, Outlooklegacy, Mailbook): builds the rules they
# share once and gives them mail_addin_module().
if(NOT TARGET addin_mailrules)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR} ${CMAKE_BINARY_DIR}/addins/common)
endif()

# mail_addin_module(Name CORE core [LIBS ...]): Name.so in the AddIns folder from
# src/<Name>.cpp over the add-in's static core. The mail add-ins have classes of one
# name, each its own layout: everything but the entries is hidden, and what the static
# libraries bring (the core, the shared rules, the mail source) stays inside too.
function(mail_addin_module name)
  cmake_parse_arguments(A "" "CORE" "LIBS" ${ARGN})
  set_target_properties(${A_CORE} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(${A_CORE} PUBLIC addin_mailrules)
  pendix_library(${name} FOLDER AddIns SOURCES src/${name}.cpp PRIVATE_LIBS ${A_CORE} ${A_LIBS})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE "LINKER:--exclude-libs,ALL")
  # The contract's conformance suite checks every add-in the build ships.
  if(TARGET addin_contract_tests)
    add_dependencies(addin_contract_tests ${name})
  endif()
endfunction()
