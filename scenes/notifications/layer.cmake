list(APPEND SCENE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/NotificationsLayer.cpp)
list(APPEND SCENE_LIBS game_notifications game_text)
