list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RewardsLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimedButtons.cpp
)
list(APPEND SCENE_LIBS game_shop iap_store)
