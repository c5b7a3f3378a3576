# SPDX-License-Identifier: GPL-2.0-or-later
# Extracts the translatable literals of one folder's sources into a catalogue's template and, in check mode,
# fails when the committed template no longer holds exactly the same messages.
#   -DMODE=update|check -DDOMAIN=<catalogue> -DSOURCE_DIR=<repository> -DFOLDER=<folder of the sources, e.g. src>
#   -DSOURCE_LIST=<file naming the sources relative to SOURCE_DIR, one a line, sorted>
#   -DPOT=<committed template> -DTRANSLATIONS=<where its .po files are> -DWORK_DIR=<scratch folder>
#   -DBUILD_DIR=<build folder> -DXGETTEXT=... -DMSGCMP=... -DVERSION=...
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${SOURCE_LIST} sources)

function(extract output)
  execute_process(
    COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS:
            -k_ -kwxTRANSLATE -kwxPLURAL:1,2
            --package-name=${DOMAIN} --package-version=${VERSION}
            --output=${output} ${sources}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "xgettext failed on the sources of ${FOLDER}/")
  endif()
endfunction()

if(MODE STREQUAL "update")
  extract(${POT})
  message(STATUS "Wrote ${POT}")
elseif(MODE STREQUAL "check")
  file(MAKE_DIRECTORY ${WORK_DIR})
  set(fresh ${WORK_DIR}/${DOMAIN}-fresh.pot)
  extract(${fresh})
  # msgcmp only reports messages of the second file that the first lacks, so compare both ways.
  execute_process(COMMAND ${MSGCMP} --use-untranslated -N ${POT} ${fresh} RESULT_VARIABLE missing)
  execute_process(COMMAND ${MSGCMP} --use-untranslated -N ${fresh} ${POT} RESULT_VARIABLE stale)
  if(NOT missing EQUAL 0 OR NOT stale EQUAL 0)
    file(RELATIVE_PATH pot ${SOURCE_DIR} ${POT})
    file(RELATIVE_PATH translations ${SOURCE_DIR} ${TRANSLATIONS})
    message(FATAL_ERROR "${pot} does not match the translatable texts of ${FOLDER}/.\n"
                        "Regenerate it with:  cmake --build ${BUILD_DIR} --target pot\n"
                        "then bring the translations in ${translations}/*.po up to date and commit them.")
  endif()
else()
  message(FATAL_ERROR "MODE must be update or check")
endif()
