# The library of measurements: importing a 96-hour file, listing and filtering
# 10,000 measurements, the daily summary of twenty 8-hour recordings (plain
# main printing figures beside floors measured in the same run).
add_executable(bench_library library/LibraryBench.cpp)
target_link_libraries(bench_library PRIVATE audrel_library Qt6::Sql Qt6::Core)
