# Run by ctest after the test discovery: tests of a suite named "...Threads"
# start threads of their own and carry the label "threads".
foreach(test IN LISTS Traceboard_tests_TESTS)
  if(test MATCHES "^[A-Za-z0-9_]*Threads\\.")
    set_tests_properties(${test} PROPERTIES LABELS threads)
  endif()
endforeach()
