# Copies the repository's report templates into the program's Reports folder (run at build time,
# so a template edited or added is picked up without configuring again).
#
# reports/sites.txt lists the site codes the program knows (and the demo hospital's), one a line.
# Every site gets a folder of its own holding the templates of reports/AllSites, unless its own
# folder in the repository (reports/<SITE>) holds a template of that name, which then wins.
if(NOT EXISTS "${SRC}")
  return()
endif()
file(COPY "${SRC}/" DESTINATION "${DST}" PATTERN "AllSites" EXCLUDE PATTERN "sites.txt" EXCLUDE)
if(EXISTS "${SRC}/sites.txt")
  file(STRINGS "${SRC}/sites.txt" sites REGEX "^[A-Za-z0-9-]+$")
  file(GLOB common "${SRC}/AllSites/*")
  foreach(site IN LISTS sites)
    foreach(template IN LISTS common)
      get_filename_component(name "${template}" NAME)
      if(NOT EXISTS "${SRC}/${site}/${name}")
        file(COPY "${template}" DESTINATION "${DST}/${site}")
      endif()
    endforeach()
  endforeach()
endif()
