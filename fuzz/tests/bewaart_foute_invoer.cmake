# Runs the driver with a target that aborts on an input starting with
# "FAAL", and checks that the driver fails, names the file it kept and that
# the file holds exactly that input.
file(REMOVE_RECURSE "${WERKMAP}")
file(MAKE_DIRECTORY "${WERKMAP}/corpus")
file(WRITE "${WERKMAP}/corpus/goed" "onschuldig")
file(WRITE "${WERKMAP}/corpus/fout" "FAAL en de rest")
execute_process(COMMAND "${PROGRAMMA}" -seed=3 -runs=10 "-artifact_prefix=${WERKMAP}/" "${WERKMAP}/corpus"
                RESULT_VARIABLE resultaat ERROR_VARIABLE fouttekst OUTPUT_QUIET TIMEOUT 50)
if(resultaat EQUAL 0)
  message(FATAL_ERROR "de driver eindigde zonder fout")
endif()
string(REGEX MATCH "Invoer die faalt bewaard in ([^\n]+)" gevonden "${fouttekst}")
if(NOT gevonden)
  message(FATAL_ERROR "geen bestand genoemd; stderr:\n${fouttekst}")
endif()
set(bestand "${CMAKE_MATCH_1}")
string(FIND "${bestand}" "${WERKMAP}/fout-3-" plek)
if(NOT plek EQUAL 0)
  message(FATAL_ERROR "bestand buiten de opgegeven map: ${bestand}")
endif()
file(READ "${bestand}" inhoud)
if(NOT inhoud STREQUAL "FAAL en de rest")
  message(FATAL_ERROR "het bewaarde bestand houdt niet de invoer die faalde: '${inhoud}'")
endif()
# The work folder is the test's own: nothing of it stays in the build tree.
file(REMOVE_RECURSE "${WERKMAP}")
