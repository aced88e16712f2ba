# The live poll over a pseudo-terminal against audrel-metersim.
add_executable(status_poll_bench ${CMAKE_CURRENT_SOURCE_DIR}/link/StatusPollBench.cpp)
target_link_libraries(status_poll_bench PRIVATE audrel_monitor)
target_compile_definitions(status_poll_bench PRIVATE
  AUDREL_METERSIM="$<TARGET_FILE:audrel-metersim>")
add_dependencies(status_poll_bench audrel-metersim)

# The whole program when the simulator serving its pseudo-terminal is killed:
# CPU while polling, and from the server's end until the port message.
add_executable(lost_port_bench ${CMAKE_CURRENT_SOURCE_DIR}/link/LostPortBench.cpp)
target_link_libraries(lost_port_bench PRIVATE audrel_program Qt6::Test)
target_include_directories(lost_port_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
add_dependencies(lost_port_bench audrel-metersim)
