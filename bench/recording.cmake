# 96 hours of the one-second tick in fast time: a recording and the real-time
# list window fed 345,600 ticks from a stepped clock (plain main printing
# figures; runs on the offscreen platform).
add_executable(bench_recording recording/NinetySixHoursBench.cpp)
target_include_directories(bench_recording PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bench_recording PRIVATE audrel_program audrel_sim audrel_sim_logger Qt6::Widgets)
