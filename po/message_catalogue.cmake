# SPDX-License-Identifier: GPL-2.0-or-later
# Extracts the translatable literals of one folder's sources into a catalogue's template and, in check mode,
# fails when the committed template no longer holds exactly the same messages; in merge mode brings the
# template's translations up to date with it.
#   -DMODE=update|check|merge -DDOMAIN=<catalogue> -DSOURCE_DIR=<repository> -DFOLDER=<folder of the sources, e.g. src>
#   -DSOURCE_LIST=<file naming the sources relative to SOURCE_DIR, one a line, sorted>
#   -DPOT=<committed template> -DTRANSLATIONS=<where its .po files are> -DWORK_DIR=<scratch folder>
#   -DBUILD_DIR=<build folder> -DXGETTEXT=... -DMSGCMP=... -DMSGMERGE=... -DVERSION=...
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${SOURCE_LIST} sources)

function(extract output)
  execute_process(
    # Sources are named without line numbers: moving a text within its file changes no catalogue.
    COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS: --add-location=file
            -k_ -kwxTRANSLATE -kwxPLURAL:1,2
            --package-name=${DOMAIN} --package-version=${VERSION}
            --output=${output} ${sources}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "xgettext failed on the sources of ${FOLDER}/")
  endif()
endfunction()

# The template without its creation date, which changes on every extraction.
function(read_undated pot variable)
  file(STRINGS ${pot} lines REGEX "^[^\"]|^\"[^P]|^\"P[^O]")
  set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "update")
  file(MAKE_DIRECTORY ${WORK_DIR})
  set(fresh ${WORK_DIR}/${DOMAIN}-fresh.pot)
  extract(${fresh})
  # Left as it is unless a text, a comment or a source changed, so that regenerating leaves no diff.
  read_undated(${fresh} fresh_text)
  set(committed_text "")
  if(EXISTS ${POT})
    read_undated(${POT} committed_text)
  endif()
  if(fresh_text STREQUAL committed_text)
    message(STATUS "${POT} is up to date")
  else()
    file(COPY_FILE ${fresh} ${POT})
    message(STATUS "Wrote ${POT}")
  endif()
elseif(MODE STREQUAL "merge")
  file(GLOB translations ${TRANSLATIONS}/*.po)
  foreach(po IN LISTS translations)
    # No backup file beside the translation: it is under version control.
    execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=off ${po} ${POT} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "msgmerge failed on ${po}")
    endif()
  endforeach()
  message(STATUS "Brought the translations in ${TRANSLATIONS} up to date with ${POT}")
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
  message(FATAL_ERROR "MODE must be update, check or merge")
endif()
