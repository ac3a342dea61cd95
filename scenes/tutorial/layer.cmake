list(APPEND SCENE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/TutorialLayer.cpp)
list(APPEND SCENE_LIBS game_tutorial)
