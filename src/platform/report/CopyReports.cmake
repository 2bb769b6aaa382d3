# Copies the repository's report templates into the program's Reports folder (run at build time,
# so a template edited or added is picked up without configuring again).
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
