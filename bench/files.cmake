# Finalising and reading a 96-hour data file (plain main printing figures).
add_executable(bench_files files/FilesBench.cpp)
target_link_libraries(bench_files PRIVATE audrel_recording audrel_files Qt6::Core)
