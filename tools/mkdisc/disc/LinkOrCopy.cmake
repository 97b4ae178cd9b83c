# Hard-links FILES from FROM into TO, copying where a link cannot be made (another file system):
# the image is hundreds of megabytes, and a second copy of it filled CI's disk.
foreach(f IN LISTS FILES)
  file(REMOVE ${TO}/${f})
  file(CREATE_LINK ${FROM}/${f} ${TO}/${f} RESULT _rc COPY_ON_ERROR)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cannot link or copy ${FROM}/${f} to ${TO}: ${_rc}")
  endif()
endforeach()
