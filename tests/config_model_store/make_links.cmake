# Symbolic links for the test of files saved through links: Wine makes none of its own (its
# CreateSymbolicLinkW makes nothing), but follows the Unix ones in its drives. Made afresh before
# each run: links/Folivex.ini and links/Scheme.ini into links/real/, a folder apart.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/real")
foreach(name Folivex.ini Scheme.ini)
  file(WRITE "${DIR}/real/${name}" "")
  file(CREATE_LINK "real/${name}" "${DIR}/${name}" SYMBOLIC RESULT made)
endforeach()
