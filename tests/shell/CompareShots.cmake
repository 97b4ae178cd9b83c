# compare_shots("frame_NNNNNN;name" ...): each shot of ${OUT} against ${DIR}/golden/<name>.png
# (png_matches at ${MATCH}); UPDATE=1 rewrites the references first. Fails naming those that differ.
function(compare_shots)
  set(bad "")
  set(pairs ${ARGN})  # each "shot;name" argument arrives as two list items
  while(pairs)
    list(POP_FRONT pairs shot name)
    if(UPDATE)
      file(COPY_FILE "${OUT}/${shot}.png" "${DIR}/golden/${name}.png")
    endif()
    execute_process(COMMAND "${MATCH}" "${OUT}/${shot}.png" "${DIR}/golden/${name}.png"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      list(APPEND bad "${name}")
    endif()
  endwhile()
  if(bad)
    message(FATAL_ERROR "shots differ from their references: ${bad}")
  endif()
endfunction()
