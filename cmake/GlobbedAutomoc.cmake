# moc learns of a target's headers at its own last run, so a Q_OBJECT header
# that a source glob has just found would only be compiled by moc after a clean
# build. Call this with the globbed sources: when their list changes between
# two configure runs, the target's code-generator stamp goes and moc runs again.
function(velmyr_rerun_moc_on_new_sources target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" current "${sources}")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
    if(NOT previous STREQUAL current)
      file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
  endif()
  file(WRITE ${list_file} "${current}")
endfunction()
