# Exposure statistics over a 96-hour recording (plain main printing figures).
add_executable(bench_exposure exposure/ExposureBench.cpp)
target_link_libraries(bench_exposure PRIVATE audrel_exposure)
