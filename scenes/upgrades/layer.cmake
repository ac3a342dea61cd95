list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UpgradePanelsView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradesLayer.cpp
)
list(APPEND SCENE_LIBS game_upgrades game_subscribers game_effects skeleton)
