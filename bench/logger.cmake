# Logger: scan of a full 16 MB memory and decode of its largest data set.
add_executable(logger_bench ${CMAKE_CURRENT_LIST_DIR}/logger/LoggerBench.cpp)
target_link_libraries(logger_bench PRIVATE audrel_logger audrel_sim_logger benchmark::benchmark)
