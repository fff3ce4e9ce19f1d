#include "info/InfoTexts.h"

namespace info {

// Wrapped by hand between words, each line narrow enough for the help box at the 9-pt UI font, so
// the box never wraps a line again; each of the three sentence groups starts a line.
const std::string_view kHelpText = "MBTI(Myers-Briggs Type Indicator)는\r\n"
                                   "심리 유형 이론을 바탕으로 하여,\r\n"
                                   "일상생활에서 누구나 쉽게 쓸 수 있고\r\n"
                                   "실제로 도움이 되도록 고안한 자기 보고식\r\n"
                                   "성격 유형 지표이다. 이 유형 이론은 사람의\r\n"
                                   "행동이 겉보기에는 제각각이어서 예측하기\r\n"
                                   "어려울 만큼 다양해 보여도, 실제로는\r\n"
                                   "매우 질서 있고 일관된 흐름을 따른다는\r\n"
                                   "생각에서 출발한다. 그리고 이러한 다양성은\r\n"
                                   "사람마다 사물을 인식(Perception)하고\r\n"
                                   "판단(Judgement)하는 방식에 저마다 차이가\r\n"
                                   "있기 때문에 생겨난다고 보는 것이 이 이론의\r\n"
                                   "기본적인 생각이다.\r\n"
                                   "MBTI는 이 이론이 설명하는 인식과\r\n"
                                   "판단이라는 심리 기능과, 그 기능이 어느\r\n"
                                   "방향으로 쓰일지 정하는 태도에 관한 내용을\r\n"
                                   "토대로 만들어졌다.\r\n"
                                   "따라서 MBTI는 누구나 쉬운 자기 보고\r\n"
                                   "방식으로 답하면서 자신이 인식하고\r\n"
                                   "판단할 때 선호하는 경향을 찾을 수 있고,\r\n"
                                   "이러한 선호 경향들이 하나하나 또는 몇 개가\r\n"
                                   "서로 어우러져 행동에 어떤 영향을 미치는지\r\n"
                                   "알 수 있도록 만든, 실생활에서 활용하기 위한\r\n"
                                   "심리 검사이다.\r\n";

// One paragraph; the label wraps it. Split here at sentence ends only to keep the source readable.
const std::string_view kDeveloperRemark
    = "이 프로그램은 MBTI 성격 유형 검사입니다. "
      "처음에는 쉬워 보였지만 막상 만들어 보니 훨씬 많은 노력과 고민이 필요했습니다. "
      "부족한 점은 앞으로도 계속 고쳐 나가겠습니다. "
      "보잘것없지만 제 손으로 만든 프로그램이라 제게는 참 소중합니다.";

const std::string_view kDeveloperIdentification = "Velkor1 개발자";

const std::string_view kVersionHistory
    = "ver 1.00\r\n"
      "성격유형 16가지 추가\r\n"
      "초기화면에서 MBTI에 대한 간략한 설명\r\n"
      "개발자 소감화면추가..\r\n"
      "마지막 결과화면에서 처음으로 기능추가\r\n"
      "\r\n"
      "ver 1.01\r\n"
      "결과화면에 종료버튼추가\r\n"
      "초기화면에서 버튼들을 메뉴로 바꿈\r\n"
      "Version 업그레이드단계별 설명화면 기입시작\r\n"
      "체크했는지 확인하는 for문에 오류수정\r\n"
      "(for문에서 맨처음꺼부터 체크갯수를 세지 않아서 맨처음꺼에 체크했을시 에러났던문제 해결)\r\n";

} // namespace info
