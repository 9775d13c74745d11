# Removes the sessions that the suite's servers left in the shared demo data. Each server keeps them
# in a file named for its port, so that without this they would pile up from run to run.
file(GLOB files "${dir}/tokens-*.sqlite*")
if(files)
  file(REMOVE ${files})
endif()
