list(APPEND SCENE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapScene.cpp)
list(APPEND SCENE_LIBS game_flow game_flow_popups engine_ui game_subscribers)
