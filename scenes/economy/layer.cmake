list(APPEND SCENE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/EconomyLayer.cpp)
list(APPEND SCENE_LIBS game_economy game_locations game_ads game_text)
