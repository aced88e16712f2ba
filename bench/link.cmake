# The live poll over a pseudo-terminal against audrel-metersim.
add_executable(status_poll_bench ${CMAKE_CURRENT_SOURCE_DIR}/link/StatusPollBench.cpp)
target_link_libraries(status_poll_bench PRIVATE audrel_monitor)
