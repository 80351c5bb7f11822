#include "data/PageCaptions.h"

QString DesignedFieldCaption(int number)
{
    static const char* const captions[FieldCaptionCount] = { "探测范围：", "材料声速：", "工件厚度：", "探头类型：",
        "探头频率：", "探头角度：", "探头规格：", "探头前沿：", "传输校正：", "判    废：", "定    量：", "评    定：",
        "收发模式：", "检波方式", "探头延时：", "显示延时：", "探伤结果：", "意见：", "工件名称：", "工件编号：",
        "检验规格：", "验收标准：", "试块规格：", "探伤方法：", "探伤员：", "探伤级别：", "技术负责人：", "审校：",
        "编号：", "仪器型号：" };
    if (number < 1 || number > FieldCaptionCount)
        return {};
    return QString::fromUtf8(captions[number - 1]);
}
