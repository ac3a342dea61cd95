list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MapButtonLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapPlots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapScenery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapTexts.cpp
)
list(APPEND SCENE_LIBS game_flow game_flow_popups engine_ui game_subscribers game_level_map game_text)
