# cmake -DDIR=<path> -P FreshCampaign.cmake: DIR is emptied and holds an empty folder "corpus".
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/corpus)
