# The file view, distributions and graph on a 96-hour file (plain main
# printing figures; runs on the offscreen platform).
add_executable(bench_views views/ViewsBench.cpp)
target_link_libraries(bench_views PRIVATE audrel_views Qt6::Widgets)
