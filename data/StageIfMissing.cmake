# cmake -DFROM=dir -DTO=dir -DFILES=a;b -P StageIfMissing.cmake
# Copies each file that TO does not have yet, and makes TO/pic. A copy is
# written under a passing name and renamed, so a stopped copy never leaves a
# half file that a later run would take for the user's own.
file(MAKE_DIRECTORY ${TO}/pic)
foreach(f IN LISTS FILES)
  # A link whose target is away (a disk not mounted) is the user's: never replaced.
  if(NOT EXISTS ${TO}/${f} AND NOT IS_SYMLINK ${TO}/${f})
    file(COPY_FILE ${FROM}/${f} ${TO}/.${f}.part)
    file(RENAME ${TO}/.${f}.part ${TO}/${f})
  endif()
endforeach()
